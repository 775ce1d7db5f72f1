// The cast of a command or message to one of the model's classes, and
// whether it is of one class itself. The general cast walks every base of
// the object's class, comparing class names, and costs about as much as
// the rest of a keystroke's bookkeeping: an edit command, which nearly
// every command and edit message is, is told by its class alone, and
// classes are told that way everywhere, by the addresses of their
// descriptions.
#pragma once

#include "KRXEditCommand.h"

#include <type_traits>
#include <typeinfo>

// Whether the object is of the class T itself, not of a class derived from
// it: one linked program has one description of a class, so the addresses
// tell, without a call that compares names.
template <class T, class FROM>
bool KRXEditIsOfClass(FROM* p)
{
    return p && &typeid(*p) == &typeid(T);
}

// dynamic_cast<T*>(p), answered at once when p is an edit command; any
// other object goes the general way.
template <class T, class FROM>
T* KRXEditCommandCast(FROM* p)
{
    if (KRXEditIsOfClass<KRXEditCommand>(p)) {
        if constexpr (std::is_base_of_v<T, KRXEditCommand>)
            return static_cast<KRXEditCommand*>(p);
        else
            return NULL;
    }
    return dynamic_cast<T*>(p);
}
