// Runs inside the game's module, before the game starts (linked with --pre-js): the saves
// folder that lasts in the browser, and what the game tells the page.

// The saves folder (host::WebPaths::kSaves) lives in IndexedDB. Before the game starts it is
// read back; a browser that refuses storage (a private window) leaves it empty, and the page
// says that progress will not be kept while the game plays on in memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('pocketline-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      Module.pocketlineStorageRefused = true;
      if (Module.onStorageRefused) Module.onStorageRefused(error);
    }
    removeRunDependency('pocketline-saves');
  });
});

// After each save (host::KeepSavedFiles): the folder is copied into IndexedDB in one
// transaction. One copy runs at a time; saves made meanwhile are taken by one more copy.
(function () {
  var copying = false, again = false;
  Module.pocketlineKeepSaves = function () {
    if (Module.pocketlineStorageRefused) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        Module.pocketlineStorageRefused = true;
        if (Module.onStorageRefused) Module.onStorageRefused(error);
        return;
      }
      Module.pocketlineSavesKept = (Module.pocketlineSavesKept || 0) + 1;  // for the page and its tests
      if (again) {
        again = false;
        Module.pocketlineKeepSaves();
      }
    });
  };
})();
