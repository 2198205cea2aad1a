#pragma once

#include <vector>

// The root of everything a form's handlers receive as Sender.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Something with an owner. An owner destroys what it owns, last created
// first, when it is destroyed itself; a component with no owner is destroyed
// by whoever created it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    [[nodiscard]] TComponent* Owner() const { return owner_; }

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
};
