#pragma once
// WebStorage: the page's persistent folder. WebStorage.pre.js mounts it at /data (IndexedDB behind
// the file system) and reads it back before main() starts; the game's data directory is inside it
// (XDG_DATA_HOME points there), so the settings store's file lives there like on the desktop. What is written into it stays in memory until persist() writes the folder
// back to IndexedDB, in the background; a call while a write is under way is folded into one more
// write after it. Free functions, game thread only.

namespace engine::WebStorage {

void persist();

}  // namespace engine::WebStorage
