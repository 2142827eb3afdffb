#pragma once
// The components a form declaration declares, found by name and class.

#include <string>

#include "vcl/classes/component.h"
#include "vcl/system/exception.h"

// The component `name` of `form` if it is a C, else nullptr.
template <class C>
C* FindPart(const TComponent& form, const std::string& name) {
    return dynamic_cast<C*>(form.FindComponent(name));
}

// The component `name` of `form`, of class C; EComponentError when the
// declaration has none (a fault of the declaration).
template <class C>
C& RequirePart(const TComponent& form, const std::string& name) {
    C* part = FindPart<C>(form, name);
    if (part == nullptr) throw EComponentError("The form " + form.Name() + " declares no " + name);
    return *part;
}

// Gives `form` the name of its class without the "T" ("TWelcomeForm" ->
// "WelcomeForm"), followed by "_1", "_2", ... when its owner has a
// component of that name already, so that several forms of one class can
// live side by side. The form reader keeps a name the form has.
void GiveUniqueFormName(TComponent& form);
