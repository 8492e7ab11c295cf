// Annunciator recall buttons: seven lit push buttons for the annunciator categories ELEC, ICE,
// ENG, CONT, MISC, HYD and DOOR and a MON light for the lamp test. A click shows its category
// from 20 to 108 ticks after it; a shown category clears the other categories' flash flags;
// a flash flag blinks its light and is cleared 64 ticks after it was seen. The module owns the
// shown flags, all and the clearing of the flash flags.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace annunbuttons {

// The categories, in the order the update walks them.
enum Category : int { kDoor, kIce, kElec, kCtrl, kMisc, kHyd, kEng, kCategories };

struct CategoryState {
  gauge::NamedVar& shown;  // door, ice, elec, ...
  gauge::NamedVar& flash;  // doorflash, iceflash, elecflash, ...
  int32_t blink_ticks;     // blink period of a flashing light
  // Copies taken at each update; the lights read these.
  int32_t shown_copy = 0;
  int32_t flash_copy = 0;
  // Tick timers, idle 0.
  gauge::TickDeadline on{gauge::Clock::Tick, 0};
  gauge::TickDeadline off{gauge::Clock::Tick, 0};
  gauge::TickDeadline flash_end{gauge::Clock::Tick, 0};
};
extern CategoryState categories[kCategories];

// all comes back 20 ticks after the last category went out (idle 0).
extern gauge::TickDeadline all_rearm;

inline constexpr int32_t kShowAfterTicks = 20;
inline constexpr int32_t kHideAfterTicks = 108;
inline constexpr int32_t kFlashTicks = 64;
inline constexpr int32_t kAllRearmTicks = 20;

extern gauge::NamedVar door, elec, doorflash, test, dim, all, ice, iceflash, elecflash, ctrlflash,
    ctrl, misc, miscflash, hydflash, hyd, eng, engflash;

void update();
void power_up();

// A click on a category's button.
void recall(Category category);

}  // namespace annunbuttons
