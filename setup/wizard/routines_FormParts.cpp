/*
 * Names a form after its class, dropping a leading T only when something follows it, and counts
 * upward until its owner has no component of that name.
 */
#include "wizard/routines_FormParts.h"

void GiveUniqueFormName(TComponent& form) {
    const std::string className = form.ClassName();
    const std::string base = className.size() > 1 && className[0] == 'T' ? className.substr(1) : className;
    std::string name = base;
    for (int i = 1; form.Owner() != nullptr && form.Owner()->FindComponent(name) != nullptr; ++i)
        name = base + "_" + std::to_string(i);
    form.SetName(name);
}
