// Reading and completing the ini file through the private-profile calls.
#include "config.h"

#include <windows.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tcas {

namespace {

// The string values are read into buffers of this many bytes.
constexpr int kValueBytes = 256;

// Above this gain the smoothing filter's beta = Alpha^2 / (2 - Alpha) exceeds 4 - 2 Alpha
// and the filter diverges; at 2 beta divides by zero; at 0 the filter never moves.
constexpr double kAlphaLimit = 1.1715728752538099;  // 4 - 2 sqrt(2)

bool any_finite(float) {
  return true;
}
bool stable_gain(float alpha) {
  return alpha > 0 && alpha < kAlphaLimit;
}

enum class KeyKind {
  Real,   // string value, leading numeric part; non-finite values are unusable
  Count,  // leading decimal digits
  Flag,   // leading decimal digits, true when non-zero
};

struct ConfigKey {
  const char* section;
  const char* key;
  KeyKind kind;
  float TcasConfig::*real;
  int TcasConfig::*count;
  bool TcasConfig::*flag;
  bool (*usable)(float);  // limits of a real value beyond being finite
};

// In the order of reading and of writing back; defaults are TcasConfig's own.
constexpr ConfigKey kConfigKeys[] = {
    {"Filtering", "Range", KeyKind::Real, &TcasConfig::Range, nullptr, nullptr, any_finite},
    {"Filtering", "Altitude", KeyKind::Real, &TcasConfig::Altitude, nullptr, nullptr, any_finite},
    {"Filtering", "Speed", KeyKind::Real, &TcasConfig::Speed, nullptr, nullptr, any_finite},
    {"Smoothing", "Enabled", KeyKind::Flag, nullptr, nullptr, &TcasConfig::smoothing_enabled,
     nullptr},
    {"Smoothing", "MaxCoast", KeyKind::Count, nullptr, &TcasConfig::MaxCoast, nullptr, nullptr},
    {"Smoothing", "Alpha", KeyKind::Real, &TcasConfig::Alpha, nullptr, nullptr, stable_gain},
    {"Logging", "Enabled", KeyKind::Flag, nullptr, nullptr, &TcasConfig::logging_enabled, nullptr},
};

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether the exponent in [begin, end) is negative (marker 'e' or, for hex, 'p').
bool negative_exponent(const char* begin, const char* end, bool hex) {
  for (const char* p = begin; p + 1 < end; ++p) {
    bool marker = hex ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E');
    if (marker) return p[1] == '-';
  }
  return false;
}

void write_configuration(const TcasConfig& config, const char* path) {
  for (const ConfigKey& key : kConfigKeys) {
    char text[32];
    switch (key.kind) {
      case KeyKind::Real:
        std::snprintf(text, sizeof text, "%g", static_cast<double>(config.*key.real));
        break;
      case KeyKind::Count:
        std::snprintf(text, sizeof text, "%d", config.*key.count);
        break;
      case KeyKind::Flag:
        std::snprintf(text, sizeof text, "%d", config.*key.flag ? 1 : 0);
        break;
    }
    WritePrivateProfileStringA(key.section, key.key, text, path);
  }
}

}  // namespace

double parse_real(const char* text) {
  const char* p = text;
  while (is_space(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (*p == '+' || *p == '-') return 0;  // one sign only
  const char* end = p + std::strlen(p);
  const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  double value = 0;
  std::from_chars_result read{};
  if (hex) {
    read = std::from_chars(p + 2, end, value, std::chars_format::hex);
    if (read.ec == std::errc::invalid_argument) return 0;  // "0x" without digits reads the 0
  } else {
    read = std::from_chars(p, end, value, std::chars_format::general);
    if (read.ec == std::errc::invalid_argument) return 0;
  }
  // A value of at most 256 bytes leaves the double range only through its exponent.
  if (read.ec == std::errc::result_out_of_range)
    value = negative_exponent(p, read.ptr, hex) ? 0.0 : HUGE_VAL;
  return negative ? -value : value;
}

int parse_count(const char* text) {
  const char* p = text;
  while (is_space(*p)) ++p;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(value);
}

TcasConfig read_configuration(const char* path) {
  TcasConfig config;
  for (const ConfigKey& key : kConfigKeys) {
    char text[kValueBytes] = {};
    GetPrivateProfileStringA(key.section, key.key, "", text, sizeof text, path);
    if (text[0] == '\0') continue;  // missing or empty: the default stays
    switch (key.kind) {
      case KeyKind::Real: {
        float value = static_cast<float>(parse_real(text));
        if (std::isfinite(value) && key.usable(value)) config.*key.real = value;
        break;
      }
      case KeyKind::Count:
        config.*key.count = parse_count(text);
        break;
      case KeyKind::Flag:
        config.*key.flag = parse_count(text) != 0;
        break;
    }
  }
  write_configuration(config, path);
  return config;
}

}  // namespace tcas
