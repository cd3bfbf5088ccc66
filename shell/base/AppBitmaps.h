#pragma once

class CIxoBmp;

/// The shared bitmap of that name (one of the 96 loaded at start-up), or null when the name is
/// unknown or its image did not load.
CIxoBmp* AppBitmap(const char* name);
