/*
 * Cuts GBK input into characters and spaces by running one regular expression over the bytes. The
 * iterator searches forward, so bytes that fit no alternative are passed over.
 */
#include "reference/lookup_split.h"

#include <boost/regex.hpp>

namespace lunavex::reference {

namespace {

const boost::regex& UnitExpression() {
  static const boost::regex expression(std::string("([\\x81-\\xFE][\\x40-\\x7E\\x80-\\xFE]|\\xFF\\xFF| )"));
  return expression;
}

}  // namespace

std::vector<LookupUnit> SplitLookupInput(const QByteArray& bytes) {
  std::vector<LookupUnit> units;
  const char* begin = bytes.constData();
  const char* end = begin + bytes.size();
  for (boost::cregex_iterator it(begin, end, UnitExpression()), last; it != last; ++it) {
    const auto& unit = (*it)[1];
    LookupUnit item;
    item.Position = long(unit.first - begin);
    // Only the space alternative is one byte long; the character and FF FF alternatives take two.
    if (unit.length() == 1) {
      item.IsSpace = true;
    } else {
      item.Character = {std::uint8_t(unit.first[0]), std::uint8_t(unit.first[1])};
    }
    units.push_back(item);
  }
  return units;
}

}  // namespace lunavex::reference
