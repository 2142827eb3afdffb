#pragma once
// The mark of a form's main backdrop or main label: Tag -1 makes a control
// the main one of its class (the previous main one's Tag becomes 0);
// another Tag on the main one clears the mark, as does its destruction.

#include <cstdint>

#include "vcl/classes/component.h"

template <class T>
class TMainMark {
public:
    static T* Main() { return Slot(); }
    // Sets `self`'s Tag under the rule above.
    static void SetTag(T* self, int32_t tag) {
        if (tag == -1) {
            if (Slot() != nullptr && Slot() != self) Slot()->TComponent::SetTag(0);
            Slot() = self;
        } else if (Slot() == self) {
            Slot() = nullptr;
        }
        self->TComponent::SetTag(tag);
    }
    // A control made in a designer while there is no main one becomes it.
    static void Created(T* self, const TComponent* owner) {
        if (owner != nullptr && owner->ComponentState().Contains(csDesigning) && Slot() == nullptr) SetTag(self, -1);
    }
    static void Destroyed(const T* self) {
        if (Slot() == self) Slot() = nullptr;
    }

private:
    static T*& Slot() {
        static T* main = nullptr;
        return main;
    }
};
