// The page around the game: the start-up choices, the user's folder kept in the browser's
// storage across reloads, full screen, and the game's start and end.
"use strict";

const userHome = "/home/web_user"; // the home folder the game's files go under
const programFolder = "/oru-vek"; // where the data package is unpacked
// The start-up choice files, as the game keeps them in its user folder.
const gamepadChoiceFile = userHome + "/.local/share/oru-vek/data/gamepad.stt";

const statusLine = document.getElementById("status");
const canvas = document.getElementById("canvas");
const startPanel = document.getElementById("start");
const playButton = document.getElementById("play");

function showStatus(text) {
    statusLine.textContent = text;
}

// Copies the user's folder into the browser's storage; a copy asked for while one runs
// follows it.
let saving = false;
let saveAgain = false;
function saveUserFiles() {
    if (saving) {
        saveAgain = true;
        return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
        saving = false;
        if (error) console.error("Oru-Vek: the browser did not keep the saved files", error);
        if (saveAgain) {
            saveAgain = false;
            saveUserFiles();
        }
    });
}

// Every change under the home folder (a write, a rename, a removal) is copied into the
// browser's storage as soon as the game next hands the tab back.
let copyScheduled = false;
function noteChange(path) {
    if (!path.startsWith(userHome + "/") || copyScheduled) return;
    copyScheduled = true;
    setTimeout(() => {
        copyScheduled = false;
        saveUserFiles();
    }, 0);
}

function mountUserFiles() {
    FS.mount(IDBFS, {}, userHome);
    const write = FS.write;
    FS.write = (stream, ...rest) => {
        const written = write(stream, ...rest);
        noteChange(stream.path || "");
        return written;
    };
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        noteChange(to);
    };
    const unlink = FS.unlink;
    FS.unlink = (path) => {
        unlink(path);
        noteChange(path);
    };
    Module.addRunDependency("user-files");
    FS.syncfs(true, (error) => {
        if (error) console.error("Oru-Vek: the saved files could not be read", error);
        Module.removeRunDependency("user-files");
    });
}

function fullScreen() {
    if (canvas.requestFullscreen) canvas.requestFullscreen().catch(() => {});
}

function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
}

function play() {
    startPanel.style.display = "none";
    FS.mkdirTree(gamepadChoiceFile.replace(/\/[^/]*$/, ""));
    FS.writeFile(gamepadChoiceFile, new Uint8Array([document.getElementById("gamepad").checked ? 1 : 0]));
    if (document.getElementById("fullscreen").checked) fullScreen();
    canvas.focus();
    showStatus("");
    runGame(["--play", "--window"]);
}

// Runs the game's main, which hands the tab back at every frame, and learns of its end.
function runGame(args) {
    const words = ["oru-vek", ...args].map((word) => Module.allocateUTF8(word));
    const argv = Module._malloc(4 * (words.length + 1));
    words.forEach((word, i) => (Module.HEAP32[argv / 4 + i] = word));
    Module.HEAP32[argv / 4 + words.length] = 0;
    Module.ccall("main", "number", ["number", "number"], [words.length, argv], { async: true })
        .then(gameEnded, (error) => {
            console.error("Oru-Vek:", error);
            gameEnded(1);
        });
}

function gameEnded(status) {
    saveUserFiles();
    Module.exited = status;
    showStatus("The game has ended. Reload the page to play again.");
}

var Module = {
    canvas: canvas,
    preRun: [mountUserFiles],
    onRuntimeInitialized() {
        // The program folder is the page's own, unpacked again at each load: the game keeps
        // its files in the user folder instead.
        FS.chmod(programFolder, 0o555);
        playButton.disabled = false;
        showStatus("Ready.");
        Module.ready = true;
    },
    setStatus(text) {
        if (text) showStatus(text);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
};

playButton.addEventListener("click", play);
document.getElementById("help").addEventListener("click", () => window.open("help/index.html", "_blank", "noopener"));
document.getElementById("full-screen").addEventListener("click", fullScreen);
for (const event of ["keydown", "mousedown", "touchstart"]) document.addEventListener(event, resumeSound);
document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.ready) saveUserFiles();
});
