// The app's sounds through Web Audio: the click of every touch-down and the
// tone at the end of a rest. Browsers start sound only from a user's
// gesture: the first touch-down. A running audio context keeps the
// browser's audio service busy: it is suspended once the last sound has
// faded, and resumed for the next.
const QUIET_MS = 2000;

let audio = null;
let clickBuffer = null;
let restOverBuffer = null;
let clicksPlayed = 0;
let quietTimer = 0;

function suspendWhenQuiet() {
  clearTimeout(quietTimer);
  quietTimer = setTimeout(() => {
    if (audio && audio.state === "running") audio.suspend().catch(() => {});
  }, QUIET_MS);
}

// A short tick: a high tone and a little noise, decaying in a few ms.
function makeClick(context) {
  const rate = context.sampleRate;
  const length = Math.floor(rate * 0.04);
  const buffer = context.createBuffer(1, length, rate);
  const data = buffer.getChannelData(0);
  let seed = 12345;
  for (let i = 0; i < length; i++) {
    const t = i / rate;
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    const noise = seed / 0x3fffffff - 1;
    data[i] = (0.6 * Math.sin(2 * Math.PI * 1800 * t) + 0.4 * noise) * Math.exp(-t / 0.006) * 0.5;
  }
  return buffer;
}

// Three loud rising beeps in under a second, unlike the click.
function makeRestOverTone(context) {
  const rate = context.sampleRate;
  const beep = 0.16;
  const gap = 0.07;
  const fade = 0.012;
  const pitches = [880, 1174.66, 1567.98];
  const each = Math.floor(rate * (beep + gap));
  const buffer = context.createBuffer(1, each * pitches.length, rate);
  const data = buffer.getChannelData(0);
  pitches.forEach((pitch, n) => {
    for (let i = 0; i < Math.floor(rate * beep); i++) {
      const t = i / rate;
      const envelope = Math.min(1, t / fade, (beep - t) / fade);
      const wave =
        Math.sin(2 * Math.PI * pitch * t) +
        0.3 * Math.sin(4 * Math.PI * pitch * t) +
        0.15 * Math.sin(6 * Math.PI * pitch * t);
      data[n * each + i] = 0.8 * envelope * wave;
    }
  });
  return buffer;
}

// At a user's gesture: sound may start from now on.
export function unlockAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (!audio) {
    try {
      audio = new Context();
      clickBuffer = makeClick(audio);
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

export function playSound(name) {
  if (name !== "snd_click" || !audio || !clickBuffer || audio.state === "closed") return;
  play(clickBuffer);
  clicksPlayed++;
}

export function playRestOverTone() {
  if (!audio || audio.state === "closed") return;
  if (!restOverBuffer) restOverBuffer = makeRestOverTone(audio);
  play(restOverBuffer);
}

// How many clicks were played.
export function clicks() {
  return clicksPlayed;
}
