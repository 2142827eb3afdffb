#pragma once
// Helpers of the system-integration tests: the declaration fixtures next to
// the tests and the components they declare.

#include <gtest/gtest.h>

#include <string>

#include "vcl/classes/component.h"

// The text of a fixture file in this folder.
std::string Fixture(const char* name);

// The component `name` of `form` as a T; a test failure when there is none.
template <class T>
T* Named(TComponent& form, const char* name) {
    auto* component = dynamic_cast<T*>(form.FindComponent(name));
    EXPECT_NE(component, nullptr) << name;
    return component;
}
