// Runs before the game's main: the language from the browser's languages, and the saved files
// copied in from IndexedDB, so that the game starts with its progress and preferences.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var wanted = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || "en"];
  // The first language the game speaks wins over a first one it does not.
  var spoken = ["en", "ru"];
  var pick = wanted[0];
  for (var i = 0; i < wanted.length; ++i) {
    if (spoken.indexOf(String(wanted[i]).slice(0, 2).toLowerCase()) >= 0) {
      pick = wanted[i];
      break;
    }
  }
  ENV.LANG = String(pick).replace("-", "_") + ".UTF-8";

  FS.mkdir("/glowgate");
  FS.mount(IDBFS, {}, "/glowgate");
  addRunDependency("glowgate-saves");
  FS.syncfs(true, function(error) {
    // Without storage (a private window may refuse it) the game plays and forgets.
    if (error) console.warn("glowgate: no saved files from the browser's storage: " + error);
    removeRunDependency("glowgate-saves");
  });
});
