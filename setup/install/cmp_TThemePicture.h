#pragma once
// TThemePicture: the install's picture (DialogThemeBitmap), held as the
// bytes of a Windows bitmap file so that the non-visual install can own,
// stream and copy it; a page's TPicture takes it by Assign.
//
// In a form declaration the picture is its "Data" property, as the class
// library's picture streams it: the graphic's class name as a length byte
// and characters ("\x07TBitmap"), then the bitmap file. The program's own
// pictures are resources found by name (LoadFromResourceName).

#include <cstdint>
#include <string>

#include "vcl/classes/graphic_source.h"
#include "vcl/classes/persistent.h"
#include "vcl/system/exception.h"

class TThemePicture : public TPersistent, public TGraphicSource {
public:
    std::string ClassName() const override { return "TThemePicture"; }
    // Copies another picture.
    void Assign(const TPersistent* source) override;

    // The program's bitmap resource `name` ("INSTALLTHEME1"); EResNotFound
    // "Resource NAME not found" for an unknown name.
    void LoadFromResourceName(const std::string& name);
    // A bitmap file's bytes; EInvalidGraphic "Bitmap image is not valid"
    // for anything else (the picture stays as it was).
    void LoadFromBitmapFile(const std::string& bytes);
    void Clear();

    bool Empty() const { return bitmap_.empty(); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // The bitmap file's bytes (empty when the picture is empty).
    const std::string& Bitmap() const { return bitmap_; }
    std::string GraphicFileBytes() const override { return bitmap_; }

    // The streamed form: class name and bitmap, or empty.
    std::string Data() const;
    // EInvalidGraphic for a graphic class other than TBitmap or a bad
    // bitmap; empty data clears the picture.
    void SetData(const std::string& data);

private:
    std::string bitmap_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};
