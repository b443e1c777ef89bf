// A notification through the service worker, whose notificationclick brings
// the app back; directly where there is none (some phones show them only
// through the service worker, others only directly).
export function showNotification(title, options) {
  const direct = () => {
    try {
      new Notification(title, options);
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

// Closes the notifications shown with `tag`.
export function closeNotifications(tag) {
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
