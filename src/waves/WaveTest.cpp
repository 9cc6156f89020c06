#include "waves/WaveTest.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/CharConv.h"
#include "platform/core/Log.h"

void WaveTest::awake() { ins = this; }

void WaveTest::start() { engine::Log::write("WaveTest->Start :Debug Only "); }

void WaveTest::onDestroy() {
  if (ins == this) ins = nullptr;
}

std::string WaveTest::GetDebugText() const {
  std::string s = "case :";
  for (const WaveTemplate& wt : listWaveTemplate) {
    s += "lwt.Add(WT(" + FormatFixed(wt.fHealth, 1) + "f, " + FormatFixed(wt.fSpeed, 2) + "f, " +
         std::to_string(wt.iCount) + ", " + FormatFixed(wt.fDistanceToNext, 1) + "f, " +
         FormatFixed(wt.fAttackWaitTime, 1) + "f));";
  }
  s += "break;";
  return s;
}

void WaveTest::WriteDebug() const { engine::Log::write(GetDebugText()); }

std::string WaveTest::FormatFixed(float f, int iDigits) {
  if (!std::isfinite(f)) return std::isnan(f) ? "NaN" : (f > 0.0f ? "Infinity" : "-Infinity");
  iDigits = std::clamp(iDigits, 0, 30);

  // The float's exact decimal expansion (a float above 1e-3 has at most 33 binary fraction digits,
  // so 40 decimals hold it exactly), then rounded by hand: printf-style rounding would send an exact
  // half such as 0.25 to the even neighbour.
  char buf[128];
  const auto res = engine::ToCharsFixed(buf, buf + sizeof buf, std::fabs(static_cast<double>(f)), 40);
  std::string sExact(buf, res.ptr);
  const std::size_t iPoint = sExact.find('.');
  std::string sDigits = sExact.substr(0, iPoint) + sExact.substr(iPoint + 1, static_cast<std::size_t>(iDigits));
  const bool bRoundUp = sExact[iPoint + 1 + static_cast<std::size_t>(iDigits)] >= '5';
  if (bRoundUp) {
    int i = static_cast<int>(sDigits.size()) - 1;
    for (; i >= 0; --i) {
      char& c = sDigits[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) sDigits.insert(sDigits.begin(), '1');
  }

  const std::size_t iIntDigits = sDigits.size() - static_cast<std::size_t>(iDigits);
  std::string s = sDigits.substr(0, iIntDigits);
  if (iDigits > 0) s += "." + sDigits.substr(iIntDigits);
  // A negative value that rounds to zero prints without its sign.
  const bool bZero = sDigits.find_first_not_of('0') == std::string::npos;
  if (f < 0.0f && !bZero) s.insert(s.begin(), '-');
  return s;
}
