// What a PC program and its traps see of a key: its text, flag byte and scan code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/key.h"

struct PcKey {
  std::string text;
  std::uint8_t flags = 0;
  std::uint8_t scan = 0;
  bool operator==(const PcKey&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const PcKey& key) {
    return out << testing::PrintToString(key.text) << " flags " << int{key.flags} << " scan "
               << int{key.scan};
  }
};

inline PcKey PcKeyOf(const Key& key) {
  return {key.Text(), key.Flags(), key.Scan()};
}

inline std::vector<PcKey> PcKeysOf(const std::vector<Key>& keys) {
  std::vector<PcKey> out;
  for (const Key& key : keys) out.push_back(PcKeyOf(key));
  return out;
}
