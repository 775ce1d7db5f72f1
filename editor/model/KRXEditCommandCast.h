// The cast of a command or message to one of the model's classes. The
// general cast walks every base of the object's class, comparing class
// names, and costs about as much as the rest of a keystroke's bookkeeping:
// an edit command, which nearly every command and edit message is, is told
// by its class alone.
#pragma once

#include "KRXEditCommand.h"

#include <type_traits>
#include <typeinfo>

// dynamic_cast<T*>(p), answered at once when p is an edit command.
template <class T, class FROM>
T* KRXEditCommandCast(FROM* p)
{
    // One linked program has one description of a class, so the addresses
    // tell; any other object goes the general way.
    if (p && &typeid(*p) == &typeid(KRXEditCommand)) {
        if constexpr (std::is_base_of_v<T, KRXEditCommand>)
            return static_cast<KRXEditCommand*>(p);
        else
            return NULL;
    }
    return dynamic_cast<T*>(p);
}
