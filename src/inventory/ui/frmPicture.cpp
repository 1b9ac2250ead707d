/*
 * Shows the two pictures of one inventory record, obverse and reverse, each loaded from the data
 * folder and scaled down to fit kMaxSide, and lets the user replace either one. request sets the
 * record and the two names, and redraws at once if the window is already loaded. A click on a
 * picture (caught by eventFilter) or an Image menu entry leads to changePicture, which stores the
 * new name, passes both names to an open detail window and redraws. After every redraw the
 * sub-window is refitted to the pictures' sizes.
 */
#include "inventory/ui/frmPicture.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>

#include "inventory/Pictures.h"
#include "inventory/ui/frmInvDetail.h"
#include "store/App.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// A photograph larger than this is shown scaled down to fit.
constexpr int kMaxSide = 480;
// The side of the empty box shown when a picture is missing or cannot be read.
constexpr int kEmptySide = 120;

// Returns a null pixmap for an empty path or for a file that cannot be read as an image;
// auto-transform applies the orientation stored in the file. A 1000x600 picture comes back as
// 480x288: the longer side is brought to kMaxSide and the aspect ratio is kept.
QPixmap LoadPicture(const std::filesystem::path& file) {
    if (file.empty()) return {};
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull()) return {};
    if (img.width() > kMaxSide || img.height() > kMaxSide)
        img = img.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(img);
}
}  // namespace

frmPicture::frmPicture(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmPicture");
    setWindowTitle("Images");
    setHelpContext(107);
    setFixedBorder();
    // The headings above their pictures, each picture at its own size.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 12, 12);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    // The fixed size constraint makes the window follow the labels' fixed sizes, so it grows and
    // shrinks with the pictures.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const char* headings[] = {"Obverse", "Reverse"};
    for (int i = 0; i < 2; ++i) {
        heading_[i] = new QLabel(headings[i], this);
        heading_[i]->setObjectName(QString("lblSide%1").arg(i));
        heading_[i]->setAlignment(Qt::AlignCenter);
        QFont f = heading_[i]->font();
        f.setBold(true);
        heading_[i]->setFont(f);
        imgCoin_[i] = new QLabel(this);
        imgCoin_[i]->setObjectName(QString("imgCoin%1").arg(i));
        imgCoin_[i]->setFrameShape(QFrame::Box);
        imgCoin_[i]->setAlignment(Qt::AlignCenter);
        imgCoin_[i]->setCursor(Qt::PointingHandCursor);
        imgCoin_[i]->setToolTip("Click to choose another picture");
        // The filter turns a mouse release on the label into a click; see eventFilter.
        imgCoin_[i]->installEventFilter(this);
        grid->addWidget(heading_[i], 0, i);
        grid->addWidget(imgCoin_[i], 1, i, Qt::AlignHCenter | Qt::AlignTop);
    }
    QMenu* file = addMenu("&File");
    connect(file->addAction("&Close Images"), &QAction::triggered, this, [this] { closeWindow(); });
    QMenu* image = addMenu("&Image");
    QAction* obv = image->addAction("Change &Obverse Image");
    obv->setObjectName("mnuChangeObverse");
    QAction* rev = image->addAction("Change &Reverse Image");
    rev->setObjectName("mnuChangeReverse");
    connect(obv, &QAction::triggered, this, [this] { changePicture(0); });
    connect(rev, &QAction::triggered, this, [this] { changePicture(1); });
}

void frmPicture::request(int32_t record, const std::string& obverse, const std::string& reverse) {
    record_ = RecordRef::At(app().user.iInventory, record);
    // A negative position marks the detail window's unsaved record, and onDataChanged never closes
    // the window for it.
    newRecord_ = record < 0;
    names_ = {obverse, reverse};
    // Before loading, onLoad draws the pictures; after loading they are redrawn here at once.
    if (isLoaded()) showPictures();
}

void frmPicture::onDataChanged(const Change& c) {
    if (c.table != TableId::Inventory || newRecord_) return;
    // The detail window tells the user about a record that is gone.
    if (record_.Find(app().user.iInventory) < 0) closeWindow();
}

void frmPicture::onLoad() {
    showPictures();
    CenterOnScreen();
}

bool frmPicture::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i)
            if (watched == imgCoin_[i]) {
                changePicture(i);
                // The event is consumed, so the label handles it no further.
                return true;
            }
    }
    return ChildWindow::eventFilter(watched, event);
}

void frmPicture::showPictures() {
    for (int i = 0; i < 2; ++i) {
        QPixmap pm = LoadPicture(PictureFile(app().dataDir, names_[static_cast<std::size_t>(i)]));
        imgCoin_[i]->setPixmap(pm);
        // Clearing a null pixmap ensures no earlier picture stays in the label, which then keeps a
        // kEmptySide square. The extra 2 pixels leave room for the one-pixel box frame on each
        // side, so a 480x288 picture gets a 482x290 label.
        if (pm.isNull()) imgCoin_[i]->clear();
        imgCoin_[i]->setFixedSize(pm.isNull() ? QSize(kEmptySide, kEmptySide) : pm.size() + QSize(2, 2));
    }
    layout()->activate();
    // The size limits are lifted before adjustSize so the sub-window can shrink as well as grow;
    // it is then fixed again at its new size hint.
    if (QMdiSubWindow* sub = subWindow()) {
        sub->setMinimumSize(0, 0);
        sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    }
}

void frmPicture::changePicture(int side) {
    FileRequest r;
    r.title = side == 0 ? "Change Coin Obverse Picture" : "Change Coin Reverse Picture";
    r.folder = QString::fromStdString(app().dataDir.string());
    r.filter = "Pictures (*.bmp *.png *.jpg *.jpeg);;Bitmap Images (*.bmp)";
    r.defaultSuffix = "bmp";
    r.fileName = QString::fromStdString(PictureFile(app().dataDir, names_[static_cast<std::size_t>(side)]).string());
    std::optional<QString> chosen = wm().files().choose(r);
    // A cancelled dialog, an empty name or a file that does not exist changes nothing.
    if (!chosen || chosen->isEmpty() || !QFileInfo::exists(*chosen)) return;
    // A saved record that can no longer be found in the inventory gets no new name.
    if (!newRecord_ && record_.Find(app().user.iInventory) < 0) return;
    names_[static_cast<std::size_t>(side)] = PictureName(app().dataDir, chosen->toStdString());
    // The detail window shows this record and saves the names with it.
    if (auto* d = wm().find<frmInvDetail>()) d->setPictures(names_[0], names_[1]);
    showPictures();
}

}  // namespace velmora
