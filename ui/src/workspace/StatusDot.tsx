import type { PairStatus } from "../types";

const DOT_COLOURS: Record<PairStatus, string> = {
  ready: "bg-success",
  incomplete: "bg-warning",
  generating: "bg-warning animate-pulse",
  done: "bg-[oklch(0.65_0.15_250)]",
  error: "bg-destructive",
};

export function StatusDot({ status }: { status: PairStatus }) {
  return <span className={"h-[5px] w-[5px] shrink-0 rounded-full " + DOT_COLOURS[status]} />;
}
