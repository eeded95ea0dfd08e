#pragma once

namespace platform::Heap {

/// How the allocator keeps memory, set once before the graphics driver starts: blocks of a quarter of a megabyte and
/// more in mappings of their own, which go back to the system as soon as they are freed.
void SetPolicy();

/// Hands the free pages inside the heap back to the system. It walks the whole heap, a few milliseconds: call it at a
/// quiet moment, such as after a screen has settled.
void GiveBackFreePages();

}  // namespace platform::Heap
