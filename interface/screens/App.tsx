// The interface's root: the main screen with the update banner in its place,
// inside the guard that replaces a view that throws with a message.
import { ErrorBoundary } from './ErrorBoundary';
import { UpdateBanner } from './laterViews';
import { MainScreen } from './main/MainScreen';

function Main() {
  return <MainScreen UpdateBanner={UpdateBanner} />;
}

export function App() {
  return <ErrorBoundary Content={Main} />;
}
