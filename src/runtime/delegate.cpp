/*
 * Manages the target that copies of a delegate share: copying counts a user, moving hands the
 * pointer over uncounted, and the last user deletes it.
 */
#include "runtime/delegate.h"

namespace RuntimeDetail {

DelegateBase::DelegateBase(const DelegateBase& other) : target(other.target) {
    if (target) target->users.fetch_add(1, std::memory_order_relaxed);
}

DelegateBase& DelegateBase::operator=(DelegateBase&& other) noexcept {
    // Emptying other first keeps self-assignment harmless; the old target is released when taken
    // goes.
    DelegateBase taken(std::move(other));
    std::swap(target, taken.target);
    return *this;
}

DelegateBase::~DelegateBase() {
    if (target && target->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete target;
}

Ref<Object> DelegateBase::Owner() const { return target ? target->owner : nullptr; }

bool DelegateBase::Equals(const DelegateBase& other) const {
    if (target == other.target) return true;
    return target && other.target && target->owner == other.target->owner && target->CallsSameAs(*other.target);
}

}
