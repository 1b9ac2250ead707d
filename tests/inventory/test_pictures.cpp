/*
 * PictureName turns a chosen file path into the name a record stores: relative and with
 * backslashes when it lies inside the program folder, otherwise unchanged. PictureFile turns a
 * stored name back into a file path. Both convert between the Windows-1252 names in records and
 * the UTF-8 names of the file system.
 */
#include <gtest/gtest.h>

#include "inventory/Pictures.h"
#include "store/Records.h"

namespace velmora {
namespace {

TEST(Pictures, NamesAreRelativeToTheProgramFolder) {
    std::filesystem::path dir = "/opt/velmora";
    // Paths inside the program folder are stored relative to it, with backslashes.
    EXPECT_EQ(PictureName(dir, "/opt/velmora/images/1909s.bmp"), "images\\1909s.bmp");
    EXPECT_EQ(PictureName(dir, "/opt/velmora/a.png"), "a.png");
    EXPECT_EQ(PictureName(dir, "/home/me/photo.jpg"), "/home/me/photo.jpg");
    // The folder must match as a whole path component, so "/opt/velmora-old" is not inside
    // "/opt/velmora".
    EXPECT_EQ(PictureName(dir, "/opt/velmora-old/x.bmp"), "/opt/velmora-old/x.bmp");
    EXPECT_EQ(PictureFile(dir, "images\\1909s.bmp"), std::filesystem::path("/opt/velmora/images/1909s.bmp"));
    // A leading backslash is dropped and the rest resolved under the folder; an empty name gives
    // an empty path.
    EXPECT_EQ(PictureFile(dir, "\\a.bmp"), std::filesystem::path("/opt/velmora/a.bmp"));
    EXPECT_EQ(PictureFile(dir, "/home/me/photo.jpg"), std::filesystem::path("/home/me/photo.jpg"));
    EXPECT_TRUE(PictureFile(dir, "").empty());
}

// Records hold Windows-1252 names; the file system's names are UTF-8.
TEST(Pictures, NonAsciiNamesLoadAndSave) {
    std::filesystem::path dir = "/opt/velmora";
    // ü and é take two bytes each in UTF-8 but one in Windows-1252; the string is split after \xE9
    // so that "cu" is not read as part of that hex escape.
    const std::string utf8 = "/opt/velmora/images/M\xC3\xBCnze \xC3\xA9" "cu.bmp";
    const std::string stored = "images\\M\xFCnze \xE9" "cu.bmp";
    EXPECT_EQ(PictureName(dir, utf8), stored);
    EXPECT_EQ(PictureFile(dir, stored), std::filesystem::path(utf8));
    EXPECT_EQ(PictureName(dir, "/home/J\xC3\xBCrgen/a.bmp"), "/home/J\xFCrgen/a.bmp");
    EXPECT_EQ(PictureFile(dir, "/home/J\xFCrgen/a.bmp"), std::filesystem::path("/home/J\xC3\xBCrgen/a.bmp"));
}

}  // namespace
}  // namespace velmora
