#pragma once

#include <functional>
#include <utility>

// A value that reads and writes through its owner, so that a form's code can
// say `ediOri->Text` and `grid->RowCount = 6` and the widget behind it is
// asked or changed at once. Holds no value of its own; never copied with its
// owner (copy-assigning one property to another copies the value instead).
template <class T>
class Property {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Property(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    Property(const Property&) = delete;

    [[nodiscard]] T get() const { return get_(); }
    operator T() const { return get_(); }
    [[nodiscard]] T operator()() const { return get_(); }

    Property& operator=(const T& value)
    {
        set_(value);
        return *this;
    }
    Property& operator=(const Property& other)
    {
        set_(other.get());
        return *this;
    }

    // Members of the value: `ediIdV->Text->IsEmpty()`. Works on a copy.
    struct Arrow {
        T value;
        const T* operator->() const { return &value; }
    };
    Arrow operator->() const { return Arrow{get_()}; }

private:
    Getter get_;
    Setter set_;
};
