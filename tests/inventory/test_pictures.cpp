#include <gtest/gtest.h>

#include "inventory/Pictures.h"

namespace velmora {
namespace {

TEST(Pictures, NamesAreRelativeToTheProgramFolder) {
    std::filesystem::path dir = "/opt/velmora";
    EXPECT_EQ(PictureName(dir, "/opt/velmora/images/1909s.bmp"), "images\\1909s.bmp");
    EXPECT_EQ(PictureName(dir, "/opt/velmora/a.png"), "a.png");
    EXPECT_EQ(PictureName(dir, "/home/me/photo.jpg"), "/home/me/photo.jpg");
    EXPECT_EQ(PictureName(dir, "/opt/velmora-old/x.bmp"), "/opt/velmora-old/x.bmp");
    EXPECT_EQ(PictureFile(dir, "images\\1909s.bmp"), std::filesystem::path("/opt/velmora/images/1909s.bmp"));
    EXPECT_EQ(PictureFile(dir, "\\a.bmp"), std::filesystem::path("/opt/velmora/a.bmp"));
    EXPECT_EQ(PictureFile(dir, "/home/me/photo.jpg"), std::filesystem::path("/home/me/photo.jpg"));
    EXPECT_TRUE(PictureFile(dir, "").empty());
}

}  // namespace
}  // namespace velmora
