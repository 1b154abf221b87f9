#pragma once
// Letting the interface breathe inside a long handler: DoEvents handles the
// events that are waiting (clicks, key presses, timer ticks, painting) and
// returns; Sleep blocks the interface thread for a while.
namespace forms {

void DoEvents();
void Sleep(int milliseconds);

} // namespace forms
