// Binding of the sound module GaugeSound, loaded by name at run time. A module that cannot load
// it, or finds an entry missing, runs with that entry's sounds silent.
#pragma once

namespace gauge::sound_binding {

// Plain skeleton: one load per initialization and the play and stop entries; one free at kill.
void initialize_plain();
void kill_plain();

// Resolving skeleton: loads only while no handle is kept, looks up TerminateSounds too, takes
// the handle by name again on every update (loading it if none), and at kill stops all its
// sounds and frees only a reference that it took itself.
void initialize_resolving();
void resolve();
void kill_resolving();

}  // namespace gauge::sound_binding
