/*
 * Registers three decoration classes in the class registry so that form declarations can create
 * them by name and set their published properties. Each DeclareClass chain names the class and its
 * base, then every published property with its getter, its setter and, where one is given, its
 * default. The class library's form classes are registered first, ahead of the TWinControl,
 * TPersistent and TControl descendants declared here.
 */
#include "decoration/routines_RegisterDecoration.h"

#include "decoration/cmp_TRotate3DLabel.h"
#include "decoration/cmp_TBackdrop.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/forms_registration.h"

void RegisterDecorationClasses() {
    RegisterFormsClasses();
    // Direction's names are listed in enumeration order with bdUp as its default. The two colours
    // are Integer properties read through ColorIdents(). Default overrides the inherited Align so
    // that a backdrop is declared with alClient, filling its parent, unless the declaration says
    // otherwise.
    RegisterClass(DeclareClass<TBackdrop, TWinControl>("TBackdrop")
                      .Enum("Direction", {"bdUp", "bdDown", "bdLeft", "bdRight", "bdHorzIn", "bdHorzOut", "bdVertIn",
                                          "bdVertOut"},
                            &TBackdrop::Direction, &TBackdrop::SetDirection, bdUp)
                      .Integer("StartColor", &TBackdrop::StartColor, &TBackdrop::SetStartColor, clBlue, ColorIdents())
                      .Integer("EndColor", &TBackdrop::EndColor, &TBackdrop::SetEndColor, clBlack, ColorIdents())
                      .Integer("Tag", &TBackdrop::Tag, &TBackdrop::SetTag)
                      .Default("Align", int64_t{alClient}));
    // TLabelStyle descends from TPersistent rather than from a control, so a declaration reaches
    // it only through TRotate3DLabel's LabelStyle property. Its defaults are a raised style, gray
    // and white shades with the left-top shade set, and offsets of 5 and -5.
    RegisterClass(DeclareClass<TLabelStyle, TPersistent>("TLabelStyle")
                      .Integer("Angle", &TLabelStyle::Angle, &TLabelStyle::SetAngle)
                      .Enum("AStyle3D", {"A3dNormal", "A3dResit", "A3dRaised", "A3dShadowed"}, &TLabelStyle::AStyle3D,
                            &TLabelStyle::SetAStyle3D, A3dRaised)
                      .Integer("AShadeRightBottom", &TLabelStyle::AShadeRightBottom, &TLabelStyle::SetAShadeRightBottom,
                               clGray, ColorIdents())
                      .Integer("AShadeLeftTop", &TLabelStyle::AShadeLeftTop, &TLabelStyle::SetAShadeLeftTop, clWhite,
                               ColorIdents())
                      .Boolean("AShadeLTSet", &TLabelStyle::AShadeLTSet, &TLabelStyle::SetAShadeLTSet, true)
                      .Integer("AHShadeOffSet", &TLabelStyle::AHShadeOffSet, &TLabelStyle::SetAHShadeOffSet, 5)
                      .Integer("AVShadeOffSet", &TLabelStyle::AVShadeOffSet, &TLabelStyle::SetAVShadeOffSet, -5));
    // LabelStyle has only a getter. A declaration therefore sets properties on the TLabelStyle
    // object that the label returns, and never replaces that object.
    RegisterClass(DeclareClass<TRotate3DLabel, TControl>("TRotate3DLabel")
                      .Persistent("LabelStyle", [](TRotate3DLabel& l) { return l.LabelStyle(); })
                      .Boolean("MyTransparent", &TRotate3DLabel::MyTransparent, &TRotate3DLabel::SetMyTransparent, true)
                      .Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TRotate3DLabel::Alignment,
                            &TRotate3DLabel::SetAlignment, taLeftJustify)
                      .Boolean("AutoSize", &TRotate3DLabel::AutoSize, &TRotate3DLabel::SetAutoSize)
                      .Integer("Tag", &TRotate3DLabel::Tag, &TRotate3DLabel::SetTag));
}
