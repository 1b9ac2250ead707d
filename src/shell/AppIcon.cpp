/*
 * Builds the program icon from bundled PNGs at eight sizes and sets it, with the desktop file id,
 * for the whole application.
 */
#include "shell/AppIcon.h"

#include <QGuiApplication>

namespace velmora {

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/velmora-%1.png").arg(size), QSize(size, size));
    return icon;
}

void UseAppIcon() {
    QGuiApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(kDesktopId);
}

}  // namespace velmora
