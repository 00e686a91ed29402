#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace emberglen::app {

// A non-negative decimal number held digit by digit. Chart times are sums of quarter rows and
// written offsets such as "@1.5"; binary floating point would change their printed text.
class Decimal {
 public:
  Decimal() = default;  // zero

  // "[0-9]+" or "[0-9]+.[0-9]+"; nothing for any other text.
  static std::optional<Decimal> Parse(std::string_view text);

  // Exact results; the difference needs *this >= other.
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal operator*(const Decimal& other) const;

  std::strong_ordering operator<=>(const Decimal& other) const;
  bool operator==(const Decimal& other) const = default;

  // To 28 significant digits, halves to the even neighbour: the precision every chart time has
  // been computed at, so long offsets keep giving the same text.
  Decimal Rounded() const;

  // Plain text with no exponent and no trailing zeros: "0", "12", "0.375".
  std::string Text() const;

 private:
  Decimal(std::string digits, int64_t exponent);

  // Strips leading and trailing zeros; zero becomes "0" with exponent 0.
  void Normalize();
  // The coefficient's digits shifted so that its exponent is `exponent` (at most exponent_).
  std::string DigitsAt(int64_t exponent) const;

  std::string digits_ = "0";  // coefficient, most significant digit first
  int64_t exponent_ = 0;      // value = digits_ × 10^exponent_
};

}  // namespace emberglen::app
