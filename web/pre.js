// The page's side of the program: the content is packed in snoot.data at /content; the saves live in /saves,
// a memory file system over the browser's IndexedDB, loaded before the program starts and copied back after
// each save (the engine asks through Module.snootSyncSaves) and whenever the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SNOOT_CONTENT = '/content';
  ENV.XDG_DATA_HOME = '/saves';
  ENV.XDG_CONFIG_HOME = '/saves/config';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('snoot-saves');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window may refuse it) the game still plays; its saves last the visit.
    if (err) console.warn('saves: cannot read the saved games: ' + err);
    removeRunDependency('snoot-saves');
  });
});

// The window's frame loop stops main for good with an exception, which sets the stack pointer back above
// main's frames on its way out; the frames that later run must go below them (the engine lives there), so
// the pointer is set to where the loop began as soon as the exception has been caught.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (Module.snootKeptStack) stackRestore(Module.snootKeptStack);
});

(function () {
  var copying = false, again = false;
  Module.snootSavesCopied = 0;
  Module.snootSyncSaves = function () {
    if (copying) { again = true; return; }
    copying = Module.snootSavesCopying = true;
    FS.syncfs(false, function (err) {
      copying = Module.snootSavesCopying = false;
      if (err) console.warn('saves: cannot keep the saved games: ' + err);
      else Module.snootSavesCopied++;
      if (again) { again = false; Module.snootSyncSaves(); }
    });
  };
  // Hidden, the page draws no more frames: one is run at once, after SDL has queued the hiding (its handler
  // is the earlier one, set up when the program started), in which the game pauses, mutes and saves; then the
  // saves are copied.
  Module.postRun.push(function () {
    if (typeof document === 'undefined') return;
    var hidden = function () {
      if (Module._snoot_frame_now) Module._snoot_frame_now();
      Module.snootSyncSaves();
    };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') hidden();
    });
    window.addEventListener('pagehide', hidden);
  });
})();
