// The constants that tell COMM 1 and COMM 2 apart, and the radio's bindings.
#pragma once

#include "gauge_module.h"
#include "simulator_catalogue.h"

#ifndef COMM_RADIO
#define COMM_RADIO 1
#endif

namespace comm {

struct RadioConstants {
  gauge::SimToken active, standby;
  gauge::SimToken audio[2];  // audio selection tokens, in refresh order
  gauge::KeyEventId swap;
  gauge::KeyEventId outer_dec, outer_inc, inner_dec, inner_inc;
  const char* tone_alias;
  uint32_t own_colour;  // the readout colour of the radio's own build
};

inline constexpr RadioConstants kRadios[2] = {
    {gauge::SimCom1ActiveFrequency, gauge::SimCom1StandbyFrequency,
     {gauge::SimCom1AudioSelected, gauge::SimComBothAudioSelected}, gauge::KeyCom1Swap,
     gauge::KeyCom1OuterDec, gauge::KeyCom1OuterInc, gauge::KeyCom1InnerDec,
     gauge::KeyCom1InnerInc, "commtest", 0x00afafaf},
    {gauge::SimCom2ActiveFrequency, gauge::SimCom2StandbyFrequency,
     {gauge::SimComBothAudioSelected, gauge::SimCom2AudioSelected}, gauge::KeyCom2Swap,
     gauge::KeyCom2OuterDec, gauge::KeyCom2OuterInc, gauge::KeyCom2InnerDec,
     gauge::KeyCom2InnerInc, "comtest", 0x000080ff},
};
inline constexpr int kRadioNumber = COMM_RADIO;
inline constexpr const RadioConstants& kRadio = kRadios[kRadioNumber - 1];

// The readout colour word: the radio's own, unless a second build names its own.
#ifdef COMM_COLOUR
inline constexpr uint32_t kColour = COMM_COLOUR;
#else
inline constexpr uint32_t kColour = kRadio.own_colour;
#endif

namespace bindings {
extern gauge::NamedVar dim, test, emergac, emergdc, pedlights, rbus;
}

// COMM 1 runs on either emergency bus, COMM 2 on the right AC bus.
inline int32_t radio_powered() {
  if (kRadioNumber == 1)
    return bindings::emergdc.get() == 1 || bindings::emergac.get() == 1 ? 1 : 0;
  return bindings::rbus.get() == 1 ? 1 : 0;
}

}  // namespace comm
