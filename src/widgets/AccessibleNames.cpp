#include "widgets/AccessibleNames.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace velmora {

namespace {

// The first control in a layout that can take the focus.
QWidget* FirstControl(QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget(); w && w->focusPolicy() != Qt::NoFocus) return w;
        if (QLayout* inner = item->layout())
            if (QWidget* w = FirstControl(inner)) return w;
    }
    return nullptr;
}

// The label just before a control in its layout: to its left in a grid
// row (or above it when the row has none), before it in a box.
QLabel* LabelBefore(QLayout* layout, int index) {
    const auto labelAt = [](QLayoutItem* item) { return item ? qobject_cast<QLabel*>(item->widget()) : nullptr; };
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        if (column > 0) return labelAt(grid->itemAtPosition(row, column - 1));
        return row > 0 ? labelAt(grid->itemAtPosition(row - 1, column)) : nullptr;
    }
    if (qobject_cast<QBoxLayout*>(layout) && index > 0) return labelAt(layout->itemAt(index - 1));
    return nullptr;
}

void Name(QWidget* w, const QString& caption) {
    const QString name = ReadableCaption(caption);
    if (w && w->accessibleName().isEmpty() && !name.isEmpty()) w->setAccessibleName(name);
}

}  // namespace

QString ReadableCaption(const QString& caption) {
    QString s = caption;
    s.remove(QRegularExpression("&(?!&)"));
    return s.simplified();
}

void NameControls(QWidget* root) {
    // A form row whose field is a group of controls: its label stands for
    // the first of them.
    for (QFormLayout* form : root->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
            if (label && !label->buddy() && fieldItem && fieldItem->layout())
                if (QWidget* first = FirstControl(fieldItem->layout())) label->setBuddy(first);
        }
    }
    // A control with a caption beside it (captions are the labels without a
    // name of their own; named labels show texts that change).
    for (QLayout* layout : root->findChildren<QLayout*>()) {
        if (qobject_cast<QFormLayout*>(layout)) continue;
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* w = layout->itemAt(i)->widget();
            if (!w || w->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QLabel*>(w))
                continue;
            if (QLabel* label = LabelBefore(layout, i);
                label && label->objectName().isEmpty() && !label->buddy() && !label->text().isEmpty())
                label->setBuddy(w);
        }
    }
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy()) Name(label->buddy(), label->text());
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->text().isEmpty()) Name(b, b->toolTip());
    // Any other control in a frame with a title and no caption of its own.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        auto* group = qobject_cast<QGroupBox*>(w->parentWidget());
        if (group && w->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton*>(w))
            Name(w, group->title());
    }
}

}  // namespace velmora
