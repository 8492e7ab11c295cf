// The slat advisory lights' records: four lights after the background, tokens, and the
// resolving skeleton with no named variables. No mouse rectangles.
#include "gauge_module.h"
#include "qa_vran_main_slatadvisory.h"
#include "simulator_catalogue.h"

namespace slats {
namespace {

using namespace gauge;

// Bitmap ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpTakeoff = 0x200,
  kBmpDisagree = 0x300,
  kBmpAuto = 0x400,
  kBmpLand = 0x500,
};

bool both_slats_below(double limit) {
  return sim(SimSlatPosition1) < limit && sim(SimSlatPosition2) < limit;
}
bool both_slats_above(double limit) {
  return sim(SimSlatPosition1) > limit && sim(SimSlatPosition2) > limit;
}

// Always lit, shown or hidden by its condition; the picture is the element's own value, so it
// never changes.
double slat_light(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!e.row().condition());
  return e.value();
}
constexpr ElementRow light(uint32_t id, Point at, Condition condition) {
  ElementRow r = icon(id, at, 2, &slat_light);
  r.condition = condition;
  return r;
}

// Chain order: T/O, DISAG, AUTO, LAND.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    light(kBmpTakeoff, {6, 6},
          [] {
            return (stage == kTakeoffRun || stage == kTakeoff) && both_slats_below(kTakeoffBelow);
          }),
    light(kBmpDisagree, {6, 32}, [] { return stage >= kDisagree && stage <= kSettle; }),
    light(kBmpAuto, {6, 58}, [] { return stage == kAuto; }),
    light(kBmpLand, {6, 84}, [] { return both_slats_above(kLandAbove); }),
};

// A = slat 1, B = slat 2, H = handle, t = tick.
constexpr SimToken kTokens[] = {SimSlatPosition1, SimSlatPosition2, SimFlapHandlePosition,
                                SimTickCount, SimOnGround};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Resolving,
    .tokens = kTokens,
    .elements = kElements,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace slats

GAUGE_MODULE(slats::kModule)
