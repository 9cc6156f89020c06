// The player's folder in the page: /data, kept in the browser's IndexedDB. It is mounted and read
// back before main() starts (the run waits for it), and the game's data directory is inside it
// (XDG_DATA_HOME). Module.bmPersistData() writes it back; the settings store calls it after each
// frame whose commit wrote something. Writes never overlap: one asked for while another runs
// follows it.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('bm-data');
  FS.syncfs(true, function (error) {
    if (error) err('brindlemoor: the stored data could not be read back: ' + error);
    removeRunDependency('bm-data');
  });
});

(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('bm-data');
  FS.syncfs(true, function (error) {
    if (error) err('brindlemoor: the stored data could not be read back: ' + error);
    removeRunDependency('bm-data');
  });
});

(function () {
  var busy = false;
  var again = false;
  Module['bmPersistData'] = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) err('brindlemoor: the stored data could not be written: ' + error);
      if (again) {
        again = false;
        Module['bmPersistData']();
      }
    });
  };
})();
