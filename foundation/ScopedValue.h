#pragma once

namespace skarven::foundation {

// A variable held at a value for the length of a scope: its old value comes
// back when the scope ends, however it ends. State that a call sets for the
// calls it makes (a flag, the command being run, data prepared for a
// handler) must not outlive the call when an exception ends it, such as
// running out of memory, which a window reports and the user goes on from.
// T's copy and assignment must not fail.
template <class T>
class CScopedValue_T {
public:
    // Keeps the variable's value, to put it back at the end.
    explicit CScopedValue_T(T& variable) : m_variable(variable), m_old(variable) {}
    CScopedValue_T(T& variable, const T& value) : m_variable(variable), m_old(variable) { m_variable = value; }
    ~CScopedValue_T() { m_variable = m_old; }
    CScopedValue_T(const CScopedValue_T&) = delete;
    CScopedValue_T& operator=(const CScopedValue_T&) = delete;

private:
    T& m_variable;
    const T m_old;
};

} // namespace skarven::foundation
