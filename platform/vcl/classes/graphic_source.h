#pragma once
// TGraphicSource: a picture held by non-visual code as the bytes of a
// picture file (a Windows bitmap, PNG, ...). The visual picture (TPicture)
// takes its image from one by Assign, so non-visual components can own and
// stream pictures that windows then show.

#include <string>

#include "vcl/system/exception.h"

class TGraphicSource {
public:
    virtual ~TGraphicSource() = default;
    // The picture file's bytes; empty for no picture.
    virtual std::string GraphicFileBytes() const = 0;
};

// Picture bytes that are no picture of a known format.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
