// The interface's root: the main screen with the update banner in its place,
// inside the guard that replaces a view that throws with a message.
import { UpdateBanner } from '../update';
import { ErrorBoundary } from './ErrorBoundary';
import { MainScreen } from './main/MainScreen';

function Main() {
  return <MainScreen UpdateBanner={UpdateBanner} />;
}

export function App() {
  return <ErrorBoundary Content={Main} />;
}
