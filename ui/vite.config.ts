import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";

// The shell embeds dist/ and its entry document names these two files, so their names are
// fixed rather than content-hashed, and the page is always one script and one stylesheet.
const SCRIPT = "assets/index-CSIF2oQF.js";
const STYLESHEET = "assets/index-BlJDcAVN.css";

export default defineConfig({
  plugins: [react(), tailwindcss()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: { polyfill: true },
    rollupOptions: {
      output: {
        entryFileNames: SCRIPT,
        chunkFileNames: SCRIPT,
        inlineDynamicImports: true,
        assetFileNames: (info) => {
          const name = info.names?.[0] ?? "";
          if (name.endsWith(".css")) return STYLESHEET;
          throw new Error(`unexpected build asset: ${name}`);
        },
      },
    },
  },
  test: {
    environment: "jsdom",
    include: ["tests/**/*.test.ts", "tests/**/*.test.tsx"],
    setupFiles: ["tests/setup.ts"],
    // The contrast test reads the style source as text; every other stylesheet stays unprocessed.
    css: { include: [/index\.css\?raw$/] },
    // A hang cap, not a speed check: a loaded two-core runner can take seconds per first render.
    testTimeout: 60_000,
  },
});
