#pragma once
// Publishes TBackdrop, TLabelStyle and TRotate3DLabel (with the class
// library's visual classes) in the class registry, so that form
// declarations can name them. Calling again does nothing.

void RegisterDecorationClasses();
