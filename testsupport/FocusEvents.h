#pragma once

// What a screen reader is told of the focus: for its lifetime, every focus
// event's object as a reader sees it, in order. Qt is told that a reader
// listens meanwhile (it sends no event otherwise); no real reader hears them.
#include <QAccessible>
#include <QString>

#include <string>
#include <vector>

class FocusEvents final {
public:
    struct Heard {
        QString name;
        QAccessible::Role role;
        // A table cell's place, counted from 0 among the data rows; -1 elsewhere.
        int row = -1;
        int column = -1;
    };

    FocusEvents();
    ~FocusEvents();
    FocusEvents(const FocusEvents&) = delete;
    FocusEvents& operator=(const FocusEvents&) = delete;

    [[nodiscard]] const std::vector<Heard>& heard() const { return heard_; }
    // The names heard, in order, in UTF-8.
    [[nodiscard]] std::vector<std::string> names() const;
    void clear() { heard_.clear(); }

private:
    static void record(QAccessibleEvent* event);

    std::vector<Heard> heard_;
    QAccessible::UpdateHandler previous_ = nullptr;
    bool wasActive_ = false;
};
