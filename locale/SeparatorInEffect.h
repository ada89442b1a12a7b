#pragma once

#include <functional>

// The decimal separator that result texts use now: '.' until the first
// Reread(), then whatever the reading function last gave (by default the
// user's regional settings, ReadDecimalSeparator()). Start-up rereads it
// before any window exists and again on each settings-change notice; texts
// already shown keep the separator they were made with.
class TSeparatorInEffect {
  public:
    using TReadSeparator = std::function<char()>;

    TSeparatorInEffect();
    explicit TSeparatorInEffect(TReadSeparator readSeparator);

    char Current() const { return current_; }
    void Reread() { current_ = read_(); }

  private:
    TReadSeparator read_;
    char current_ = '.';
};
