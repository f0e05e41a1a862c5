#pragma once
// The multi-window program keeps in VM.INI ("TTNemKellLeirasba") whether
// its lists and descriptions leave deregistered (TT) packages out; the
// drug-list window's check box changes it, the detailed-list window reads it.

namespace vm {

// Whether VM.INI's "TTNemKellLeirasba" holds "IGEN" (default "NEM").
bool ReadHideTTSetting();

// Writes the setting as "IGEN" or "NEM"; false when VM.INI cannot be
// written (a read-only installation), the file then as it was.
bool StoreHideTTSetting(bool hide);

} // namespace vm
