#pragma once
// Publishes the wizard's classes (dialog managers, the dialogs, their
// forms, the wizard window and the folder browser) with the classes their
// declarations use, and initialises the form units: each page form unit
// registers its form alone, then the unit of its dialog takes that entry
// out again (routines_FormRegistries.h). Calling again does nothing.

#include "wizard/routines_FormRegistries.h"

void RegisterWizardClasses();

// A page form's unit initialisation: (form class, nullptr) in the page
// registry. A dialog unit's initialisation: that entry removed again.
void InitializePageFormUnit(const TFormClass& formClass);
void InitializePageDialogUnit(const TFormClass& formClass);
