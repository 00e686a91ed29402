/*
 * Does exact decimal arithmetic on a string of digits and a power of ten. Each result goes through
 * the private constructor, which normalizes it, so a value has just one representation and the
 * defaulted equality can compare the fields directly. Sums and differences first bring both
 * operands to the same exponent and width, then work digit by digit. Only Rounded gives up digits;
 * without it, products and sums grow as long as they need.
 */
#include "app/chart/Decimal.h"

#include <algorithm>
#include <vector>

namespace emberglen::app {
namespace {

constexpr size_t kPrecision = 28;

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Sum of two digit strings of equal length, which may carry into one more digit.
std::string AddDigits(const std::string& a, const std::string& b) {
  std::string sum(a.size() + 1, '0');
  int carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    const int digit = (a[i] - '0') + (b[i] - '0') + carry;
    // The result is one digit longer than the inputs, so position i lands at i + 1 and the last
    // carry fills index 0.
    sum[i + 1] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  sum[0] = static_cast<char>('0' + carry);
  return sum;
}

// a − b for digit strings of equal length with a ≥ b.
std::string SubtractDigits(const std::string& a, const std::string& b) {
  std::string difference(a.size(), '0');
  int borrow = 0;
  for (size_t i = a.size(); i-- > 0;) {
    // A negative digit borrows ten from the place to its left: 20 - 05 gives 0 - 5 = -5, written
    // as 5, then 2 - 0 - 1 = 1. With a ≥ b no borrow is left at the end.
    int digit = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = digit < 0 ? 1 : 0;
    difference[i] = static_cast<char>('0' + digit + borrow * 10);
  }
  return difference;
}

}  // namespace

Decimal::Decimal(std::string digits, int64_t exponent) : digits_(std::move(digits)), exponent_(exponent) {
  Normalize();
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) {
    if (!IsDigits(text)) return std::nullopt;
    return Decimal(std::string(text), 0);
  }
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (!IsDigits(whole) || !IsDigits(fraction)) return std::nullopt;
  // The point is dropped and the exponent counts the fraction's digits: "1.50" becomes 150 with
  // exponent -2, which normalizes to 15 with exponent -1.
  return Decimal(std::string(whole) + std::string(fraction), -static_cast<int64_t>(fraction.size()));
}

void Decimal::Normalize() {
  const size_t first = digits_.find_first_not_of('0');
  // No digit other than zero, so the value is zero whatever its exponent was.
  if (first == std::string::npos) {
    digits_ = "0";
    exponent_ = 0;
    return;
  }
  digits_.erase(0, first);
  const size_t last = digits_.find_last_not_of('0');
  // Each trailing zero removed raises the exponent by one, so the value stays the same: 1200
  // becomes 12 with exponent 2.
  exponent_ += static_cast<int64_t>(digits_.size() - 1 - last);
  digits_.erase(last + 1);
}

std::string Decimal::DigitsAt(int64_t exponent) const {
  // An exponent above exponent_ would make the count negative and the cast would turn it into a
  // huge size.
  return digits_ + std::string(static_cast<size_t>(exponent_ - exponent), '0');
}

Decimal Decimal::operator+(const Decimal& other) const {
  // The smaller exponent lets both coefficients be written without loss. For 1.5 + 0.25 it is -2,
  // so the strings are "150" and "025", and the sum 175 reads as 1.75.
  const int64_t exponent = std::min(exponent_, other.exponent_);
  std::string a = DigitsAt(exponent);
  std::string b = other.DigitsAt(exponent);
  const size_t width = std::max(a.size(), b.size());
  a.insert(0, width - a.size(), '0');
  b.insert(0, width - b.size(), '0');
  return Decimal(AddDigits(a, b), exponent);
}

Decimal Decimal::operator-(const Decimal& other) const {
  const int64_t exponent = std::min(exponent_, other.exponent_);
  std::string a = DigitsAt(exponent);
  std::string b = other.DigitsAt(exponent);
  const size_t width = std::max(a.size(), b.size());
  a.insert(0, width - a.size(), '0');
  b.insert(0, width - b.size(), '0');
  // SubtractDigits drops a final borrow, so a smaller left operand would give a wrong number
  // rather than an error.
  return Decimal(SubtractDigits(a, b), exponent);
}

Decimal Decimal::operator*(const Decimal& other) const {
  // A product has at most as many digits as both factors together, so the carries below never run
  // past index 0.
  std::vector<int> product(digits_.size() + other.digits_.size(), 0);
  for (size_t i = digits_.size(); i-- > 0;) {
    for (size_t j = other.digits_.size(); j-- > 0;) {
      product[i + j + 1] += (digits_[i] - '0') * (other.digits_[j] - '0');
    }
  }
  // Carries are settled in one pass from the right, after all the partial products have been added
  // up.
  for (size_t k = product.size(); k-- > 1;) {
    product[k - 1] += product[k] / 10;
    product[k] %= 10;
  }
  std::string digits;
  digits.reserve(product.size());
  for (const int digit : product) digits.push_back(static_cast<char>('0' + digit));
  return Decimal(std::move(digits), exponent_ + other.exponent_);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  const bool zero = digits_ == "0";
  const bool otherZero = other.digits_ == "0";
  // Zero has no leading digit to place, so it is handled first. The operands are swapped because
  // being zero means being smaller.
  if (zero || otherZero) return otherZero <=> zero;
  // The place of the leading digit decides first, then the digits from the left.
  const int64_t magnitude = static_cast<int64_t>(digits_.size()) + exponent_;
  const int64_t otherMagnitude = static_cast<int64_t>(other.digits_.size()) + other.exponent_;
  if (magnitude != otherMagnitude) return magnitude <=> otherMagnitude;
  // With equal magnitudes the digits line up from the left, and missing ones count as zeros: 1.5
  // against 1.25 compares 15 with 125 and is decided by 5 > 2.
  const size_t width = std::max(digits_.size(), other.digits_.size());
  for (size_t i = 0; i < width; ++i) {
    const char a = i < digits_.size() ? digits_[i] : '0';
    const char b = i < other.digits_.size() ? other.digits_[i] : '0';
    if (a != b) return a <=> b;
  }
  return std::strong_ordering::equal;
}

Decimal Decimal::Rounded() const {
  if (digits_.size() <= kPrecision) return *this;
  const std::string_view dropped = std::string_view(digits_).substr(kPrecision);
  std::string kept = digits_.substr(0, kPrecision);
  // A dropped part starting with 5 is above half only if some later digit is not zero; an exact
  // half goes by the parity of the last kept digit.
  const bool beyondHalf =
      dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
  const bool half = dropped[0] == '5' && !beyondHalf;
  const bool odd = (kept.back() - '0') % 2 != 0;
  if (beyondHalf || (half && odd)) {
    // Adds one in the last kept place. If all 28 digits are nines the carry makes a 29th, and
    // normalizing then reduces the result to a single 1.
    kept = AddDigits(kept, std::string(kept.size() - 1, '0') + "1");
  }
  return Decimal(std::move(kept), exponent_ + static_cast<int64_t>(dropped.size()));
}

std::string Decimal::Text() const {
  if (exponent_ >= 0) return digits_ + std::string(static_cast<size_t>(exponent_), '0');
  // The number of digits before the point. 125 with exponent -2 gives 1 and prints "1.25"; 5 with
  // exponent -2 gives -1 and prints "0.05".
  const int64_t point = static_cast<int64_t>(digits_.size()) + exponent_;
  if (point <= 0) return "0." + std::string(static_cast<size_t>(-point), '0') + digits_;
  return digits_.substr(0, static_cast<size_t>(point)) + "." + digits_.substr(static_cast<size_t>(point));
}

}  // namespace emberglen::app
