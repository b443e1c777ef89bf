// A notification through the service worker, whose notificationclick brings
// the app back; directly where there is none (some phones show them only
// through the service worker, others only directly).
// The notifications shown directly, by tag, for closeNotifications.
const directlyShown = new Map();

export function showNotification(title, options) {
  const direct = () => {
    try {
      const shown = new Notification(title, options);
      if (options.tag) directlyShown.set(options.tag, shown);
    } catch (e) {
      // Neither way shows it here.
    }
  };
  if (navigator.serviceWorker && navigator.serviceWorker.getRegistration) {
    navigator.serviceWorker
      .getRegistration()
      .then((reg) => {
        if (reg && reg.showNotification) reg.showNotification(title, options).catch(direct);
        else direct();
      })
      .catch(direct);
  } else {
    direct();
  }
}

// Closes the notifications shown with `tag`, either way.
export function closeNotifications(tag) {
  const shown = directlyShown.get(tag);
  directlyShown.delete(tag);
  if (shown && shown.close) shown.close();
  if (!navigator.serviceWorker || !navigator.serviceWorker.getRegistration) return;
  navigator.serviceWorker
    .getRegistration()
    .then((reg) => {
      if (!reg || !reg.getNotifications) return undefined;
      return reg.getNotifications({ tag }).then((list) => list.forEach((n) => n.close()));
    })
    .catch(() => {});
}

export function notificationsAllowed() {
  return "Notification" in globalThis && Notification.permission === "granted";
}
