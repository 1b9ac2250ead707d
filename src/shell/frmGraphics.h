#pragma once
// The image store: six coin pictures drawn by the program and their names.

#include <QPixmap>
#include <QString>

namespace velmora::frmGraphics {

constexpr int kPictures = 6;

// Picture i (0 to 5) at the given diameter in pixels.
QPixmap imgStore(int i, int size = 160);
// The name of the coin in picture i.
QString CoinName(int i);

}  // namespace velmora::frmGraphics
