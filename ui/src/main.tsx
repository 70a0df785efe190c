import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { initStrings } from "./i18n";
import { App } from "./App";
import "./index.css";

void initStrings();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
