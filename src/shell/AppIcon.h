#pragma once
// Velmora's own icon (a gold coin before a silver one), built into the
// program under :/icons from the sizes rendered out of data/icons/velmora.svg.

#include <QIcon>

namespace velmora {

// The reverse-DNS name under which the desktop file, the icon and the
// metainfo are installed.
inline constexpr const char* kDesktopId = "org.velmora.Velmora";

// Every size of the icon.
QIcon AppIcon();

// Makes the icon the window icon of every window and message box the
// program opens from now on, and names the desktop file for the desktop.
void UseAppIcon();

}  // namespace velmora
