/*
 * Keeps one total and a count per address under a single mutex. Each successful admit() or
 * holdAddress() needs exactly one matching release, with the same address and `counted`, or the
 * unsigned counts wrap.
 */
#include "http/Admission.h"

namespace velmira {

Admission::Verdict Admission::admit(const std::string& address, bool counted) {
    std::lock_guard lock(mutex_);
    // The total is checked first, so a full server adds no map entry.
    if (open_ >= total_) {
        return Verdict::Full;
    }
    if (counted) {
        size_t& mine = byAddress_[address];
        if (mine >= perAddress_) {
            return Verdict::AddressFull;
        }
        ++mine;
    }
    ++open_;
    return Verdict::Admitted;
}

void Admission::release(const std::string& address, bool counted) {
    std::lock_guard lock(mutex_);
    --open_;
    // Entries at zero are erased, so the map holds only addresses in use.
    if (counted && --byAddress_[address] == 0) {
        byAddress_.erase(address);
    }
}

bool Admission::holdAddress(const std::string& address) {
    std::lock_guard lock(mutex_);
    size_t& mine = byAddress_[address];
    if (mine >= perAddress_) {
        if (mine == 0) {
            byAddress_.erase(address);
        }
        return false;
    }
    ++mine;
    return true;
}

void Admission::releaseAddress(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (--byAddress_[address] == 0) {
        byAddress_.erase(address);
    }
}

size_t Admission::open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool Admission::crowded() const {
    std::lock_guard lock(mutex_);
    // With a total of 1000 this is true from 875; below 8, only when full.
    return open_ >= total_ - total_ / 8;
}

} // namespace velmira
