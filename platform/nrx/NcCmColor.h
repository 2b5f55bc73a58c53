#pragma once
// The host offers here: NcCmColor, an entity or layer colour (by layer, by block, an index or true colour).
// Our stand-in: colour indexes only (0 by block, 256 by layer, 1..255); a new colour is by layer.

#include <cstdint>

class NcCmColor {
 public:
  NcCmColor() = default;
  std::int16_t colorIndex() const { return m_index; }
  void setColorIndex(std::int16_t index) { m_index = index; }
  bool isByLayer() const { return m_index == 256; }
  bool isByBlock() const { return m_index == 0; }
  bool operator==(const NcCmColor& o) const { return m_index == o.m_index; }

 private:
  std::int16_t m_index = 256;
};
