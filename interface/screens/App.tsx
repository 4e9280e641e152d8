// The interface's root: the main screen with the update banner in its place.
import { UpdateBanner } from '../update';
import { MainScreen } from './main/MainScreen';

export function App() {
  return <MainScreen UpdateBanner={UpdateBanner} />;
}
