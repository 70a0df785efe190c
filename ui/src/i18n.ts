import i18n from "i18next";
import { initReactI18next } from "react-i18next";
import { en } from "./strings";

// Resources are inline, so initialisation completes synchronously and the first render
// already has its texts. No language detection: the page is English only.
export function initStrings() {
  return i18n.use(initReactI18next).init({
    resources: { en: { common: en } },
    lng: "en",
    fallbackLng: "en",
    defaultNS: "common",
    interpolation: { escapeValue: false },
  });
}

export default i18n;
