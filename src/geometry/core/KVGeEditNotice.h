#pragma once
// How a curve tells the chain that owns it that it changed, so that the
// chain's running sums never outlive the children they were taken from.
namespace KV::geom {

// A cache kept over other curves; told when one of them changes, and whether
// the curves it is made of changed (a chain gained or lost a member).
class EditListener {
 public:
  virtual void CurveEdited(bool membersChanged) const = 0;

 protected:
  ~EditListener() = default;
};

// Held by a curve: the one listener that owns it (or none), told of every
// edit. A copy starts without a listener; assigning over a curve is an edit.
class EditNotice {
 public:
  EditNotice() = default;
  EditNotice(const EditNotice&) noexcept {}
  EditNotice& operator=(const EditNotice&) noexcept {
    Edited();
    return *this;
  }
  ~EditNotice() = default;

  void Edited(bool membersChanged = false) const {
    if (listener_ != nullptr) listener_->CurveEdited(membersChanged);
  }
  void Listen(const EditListener* listener) { listener_ = listener; }

 private:
  const EditListener* listener_ = nullptr;
};

}  // namespace KV::geom
