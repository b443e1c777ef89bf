// The app's sounds through Web Audio: the click of every touch-down and the
// tone at the end of a rest, as the app makes them (the desktop's too).
// Browsers start sound only from a user's gesture: the first touch-down. A
// running audio context keeps the browser's audio service busy: it is
// suspended once the last sound has faded, and resumed for the next.
const QUIET_MS = 2000;

let audio = null;
let clicksPlayed = 0;
let quietTimer = 0;

function suspendWhenQuiet() {
  clearTimeout(quietTimer);
  quietTimer = setTimeout(() => {
    if (audio && audio.state === "running") audio.suspend().catch(() => {});
  }, QUIET_MS);
}

// The sounds' samples, made by the app, and their buffers once sound may play.
const samples = new Map();
const buffers = new Map();

// From the app: a sound's 16-bit samples at `rate` a second.
export function putSound(name, pcm, rate) {
  const data = new Float32Array(pcm.length);
  for (let i = 0; i < pcm.length; i++) data[i] = pcm[i] / 32768;
  samples.set(name, { data, rate });
  buffers.delete(name);
}

function bufferOf(name) {
  if (!buffers.has(name)) {
    const sound = samples.get(name);
    if (!sound || sound.data.length === 0) return null;
    const made = audio.createBuffer(1, sound.data.length, sound.rate);
    made.getChannelData(0).set(sound.data);
    buffers.set(name, made);
  }
  return buffers.get(name);
}

// At a user's gesture: sound may start from now on.
export function unlockAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (!audio) {
    try {
      audio = new Context();
    } catch (e) {
      audio = null;
      return;
    }
  }
  if (audio.state === "suspended") audio.resume().catch(() => {});
  suspendWhenQuiet();
}

function play(buffer) {
  if (audio.state === "suspended") audio.resume().catch(() => {});
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.start();
  suspendWhenQuiet();
}

// While an advert is up the app makes no sound.
let silenced = false;
export function silence(on) {
  silenced = on;
}

export function playSound(name) {
  if (silenced || name !== "snd_click" || !audio || audio.state === "closed") return;
  const click = bufferOf("snd_click");
  if (!click) return;
  play(click);
  if (import.meta.forTests) clicksPlayed++;
}

export function playRestOverTone() {
  if (silenced || !audio || audio.state === "closed") return;
  const tone = bufferOf("rest_over");
  if (tone) play(tone);
}

// How many clicks were played (counted in the tests' site only).
export function clicks() {
  return clicksPlayed;
}
