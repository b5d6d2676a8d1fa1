#pragma once
// The opening-stage director's candles: the hall's candle kind and the
// places the director puts them at, as world x (with the hall's scroll) and
// screen y.

#include <vector>

namespace YMB::Event {

inline constexpr int kCandle = 5063;

struct CandlePlace {
  int x;
  int y;
};

std::vector<CandlePlace> CandlePlaces();

}  // namespace YMB::Event
