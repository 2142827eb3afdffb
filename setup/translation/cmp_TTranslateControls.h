#pragma once
// Controls that carry a translation number: a label and a bitmap button
// whose caption the translator replaces by the target language's string
// GLID (when GLID > 0). A control with GLID 0 is translated by its texts
// like any other control; one with a negative GLID is left as it is.

#include <cstdint>

#include "vcl/forms/bit_button.h"
#include "vcl/forms/std_controls.h"

class TTranslateLabel : public TLabel {
public:
    explicit TTranslateLabel(TComponent* owner) : TLabel(owner) {}
    std::string ClassName() const override { return "TTranslateLabel"; }
    int32_t GLID() const { return glid_; }
    void SetGLID(int32_t glid) { glid_ = glid; }

private:
    int32_t glid_ = 0;
};

class TTranslateBitBtn : public TBitBtn {
public:
    explicit TTranslateBitBtn(TComponent* owner) : TBitBtn(owner) {}
    std::string ClassName() const override { return "TTranslateBitBtn"; }
    int32_t GLID() const { return glid_; }
    void SetGLID(int32_t glid) { glid_ = glid; }

private:
    int32_t glid_ = 0;
};
