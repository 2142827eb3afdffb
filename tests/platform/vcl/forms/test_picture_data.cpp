// Pictures in form declarations (Picture.Data, Glyph.Data): the graphic's
// class name, then a PNG or a length-prefixed BMP; bad data refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "vcl/classes/form_reader.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/form.h"
#include "vcl/forms/forms_registration.h"

namespace {

// Encodes a filled image in the given Qt format into memory and returns the file's bytes. The fill
// colour is checked again after a round trip.
std::string ImageFile(const char* format, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Writes the low 32 bits of value with the lowest byte first. For example, 0x0102 gives the bytes
// 02 01 00 00.
std::string LittleEndian32(size_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Writes two uppercase digits per byte, high nibble first; for example, byte 0x3C gives "3C". This
// is the form the braces of a declaration's Data property take.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

TEST(PictureData, ReadsPngAndBitmapDataAndWritesPng) {
    TForm form(nullptr);  // the pictures need the application
    TPicture picture;
    // The byte before each class name equals its length: 9 for TPngImage and 7 for TBitmap. A
    // bitmap then also carries its file size as four little-endian bytes before the BMP itself.
    picture.SetData("\x09TPngImage" + ImageFile("PNG", 32, 16));
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 16);
    const std::string bmp = ImageFile("BMP", 7, 5);
    picture.SetData("\x07TBitmap" + LittleEndian32(bmp.size()) + bmp);
    EXPECT_EQ(picture.Width(), 7);

    TPicture copy;
    // The picture last loaded from a BMP is written out by Data() as TPngImage. Reading that data
    // back keeps the fill colour.
    copy.SetData(picture.Data());
    EXPECT_EQ(copy.Data().substr(0, 10), "\x09TPngImage");
    EXPECT_EQ(copy.Pixmap().toImage().pixelColor(3, 3), QColor(10, 200, 30));

    // The three rejected inputs are a bitmap whose size field is cut to two bytes, the PNG class
    // name followed by bytes that are not a PNG, and a name length far larger than the four
    // letters that follow. Each one throws and leaves the 7-wide picture as it was.
    for (const std::string& bad : {std::string("\x07TBitmap\x10\x00", 10), std::string("\x09TPngImage not a png"),
                                   std::string("\x20TPng")}) {
        EXPECT_THROW(picture.SetData(bad), EInvalidGraphic);
        EXPECT_EQ(picture.Width(), 7);  // the picture stays
    }
    // Empty data empties the picture instead of throwing.
    picture.SetData("");
    EXPECT_TRUE(picture.Empty());
}

TEST(PictureData, ImagesAndGlyphsAreDeclared) {
    RegisterFormsClasses();
    const std::string data = Hex("\x09TPngImage" + ImageFile("PNG", 12, 12));
    // Picture.Data puts its hex on a new indented line, while Glyph.Data puts it straight after
    // the brace, so both layouts are read.
    TComponent* form = CreateFromFormDeclaration("object Form1: TForm\n  object Image1: TImage\n    Picture.Data = {\n      " +
                                                     data + "}\n  end\n  object BitBtn1: TBitBtn\n    Glyph.Data = {" +
                                                     data + "}\n  end\nend\n",
                                                 nullptr);
    EXPECT_EQ(static_cast<TImage*>(form->FindComponent("Image1"))->Picture()->Width(), 12);
    EXPECT_EQ(static_cast<TBitBtn*>(form->FindComponent("BitBtn1"))->Glyph()->Height(), 12);
    Free(form);
}

}  // namespace
