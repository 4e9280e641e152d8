import { render } from 'preact';
import './screens/fonts.css';
import './screens/style.css';
import { BrandView } from './screens/BrandView';

const root = document.getElementById('root');
if (root) render(<BrandView />, root);
